/*
 * Passes the fixed page address to the desktop's URL handler and ignores whether that worked.
 */
#include "app/windows/WebPage.h"

#include <QDesktopServices>
#include <QUrl>

namespace quendric {

void OpenWebPage() { QDesktopServices::openUrl(QUrl(QString::fromLatin1(kWebPageAddress))); }

}  // namespace quendric
