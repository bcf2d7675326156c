#include "app/CMainFrame.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quendric");
    CMainFrame frame;
    frame.show();
    return app.exec();
}
