#include "app/CMainFrame.h"
#include "view/CQuendricView.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

// For the start-up benchmark: prints a line once the board has been painted, then ends.
class FirstPaintReporter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_bReported) {
            m_bReported = true;
            QTimer::singleShot(0, [] {
                std::printf("first-paint\n");
                std::fflush(stdout);
                QTimer::singleShot(500, qApp, &QApplication::quit);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_bReported = false;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quendric"));
    CMainFrame frame;
    if (std::getenv("QUENDRIC_EXIT_AFTER_FIRST_PAINT") != nullptr)
        frame.View()->installEventFilter(new FirstPaintReporter(&frame));
    frame.show();
    // The standard handling of a single document: a file named on the command line opens.
    if (argc > 1) frame.OpenFromCommandLine(argv[1]);
    return app.exec();
}
