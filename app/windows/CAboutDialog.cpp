/*
 * Builds a fixed box of labels and an OK button in a grid, with the icon beside the first two text
 * rows. The labels start without a parent and come to belong to the dialog once its layout takes
 * them.
 */
#include "app/windows/CAboutDialog.h"

#include "app/windows/WebPage.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>

namespace quendric {

CAboutDialog::CAboutDialog(const QIcon& icon, QWidget* parent)
    : QDialog(parent),
      iconLabel(new QLabel),
      versionLabel(new QLabel(QStringLiteral("Quendric Version " QUENDRIC_VERSION))),
      authorLabel(new QLabel(QStringLiteral("Developed by Orvell"))),
      noticeLabel(new QLabel) {
    setWindowTitle(QStringLiteral("About Quendric"));
    // A null icon would leave the label blank, so the application's window icon stands in for it.
    const QIcon shown = icon.isNull() ? QApplication::windowIcon() : icon;
    iconLabel->setPixmap(shown.pixmap(32, 32));
    noticeLabel->setText(QStringLiteral("Questions, ideas and reports of faults are welcome through the web page:\n%1\n\n"
                                        "This program is given as it is, without any warranty. Its author is not\n"
                                        "liable for any loss that comes from its use.")
                             .arg(QString::fromLatin1(kWebPageAddress)));
    // Lets the user select the web address with the mouse and copy it; a plain label does not
    // allow that.
    noticeLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QGridLayout(this);
    layout->addWidget(iconLabel, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(versionLabel, 0, 1);
    layout->addWidget(authorLabel, 1, 1);
    layout->addWidget(noticeLabel, 2, 1);
    layout->addWidget(buttons, 3, 0, 1, 2);
}

}  // namespace quendric
