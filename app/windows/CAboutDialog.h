#pragma once

#include <QDialog>
#include <QIcon>

class QLabel;

namespace quendric {

// Help > About Quendric: the program icon, its version and author, contact and disclaimer.
class CAboutDialog : public QDialog {
    Q_OBJECT

public:
    // icon: the program icon; the application's window icon when null.
    explicit CAboutDialog(const QIcon& icon = QIcon(), QWidget* parent = nullptr);

    QLabel* iconLabel;
    QLabel* versionLabel;
    QLabel* authorLabel;
    QLabel* noticeLabel;
};

}  // namespace quendric
