/*
 * Lets the user pick a picture file and shows it in the dialog's picture area. The select button
 * leads to SelectImage, which asks the injected port for a path and hands it to ShowImageFile,
 * where the file is checked, decoded and displayed. Errors go back through the same port as
 * messages. The remembered path is set only after a picture has been shown, so it never names a
 * file that failed to decode.
 */
#include "app/windows/CViewImageDialog.h"

#include "app/windows/CImageArea.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPushButton>
#include <QVBoxLayout>

namespace quendric {

CViewImageDialog::CViewImageDialog(StandardDialogsPort& ports, QWidget* parent)
    : QDialog(parent), area(new CImageArea), m_ports(ports) {
    setWindowTitle(QStringLiteral("View Image"));
    auto* buttons = new QDialogButtonBox;
    // ActionRole gives the button no accept or reject meaning, so picking a file leaves the dialog
    // open and several pictures can be tried in turn.
    selectButton = buttons->addButton(QStringLiteral("Select Image"), QDialogButtonBox::ActionRole);
    okButton = buttons->addButton(QDialogButtonBox::Ok);
    connect(selectButton, &QPushButton::clicked, this, &CViewImageDialog::SelectImage);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    // The area and the button box were created without a parent; adding them to this dialog's
    // layout makes the dialog their owner, which deletes them with itself.
    layout->addWidget(area);
    layout->addWidget(buttons);
}

void CViewImageDialog::SelectImage() {
    // Cleared before the chooser opens, so after a cancel or an unreadable file the path is empty
    // even though the area still shows the earlier picture.
    m_lastPath.clear();
    const auto path = m_ports.ChooseOpenFile();
    if (!path) return;
    ShowImageFile(*path);
}

bool CViewImageDialog::ShowImageFile(const QString& path) {
    QFile file(path);
    // Only a regular file: opening a pipe would wait for a writer.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        m_ports.Message(QStringLiteral("Could not open the file"));
        return false;
    }
    // The reader refuses pictures past Qt's allocation limit, so a hostile file cannot eat
    // the memory.
    QImageReader reader(&file);
    // Must be set before read(): it applies the rotation or mirroring stored in the picture's
    // metadata, so a photo taken sideways appears upright.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull()) {
        m_ports.Message(QStringLiteral("The selected image file type is not supported"));
        return false;
    }
    // Reached only with a decoded image, so the failure returns above leave both the area and the
    // remembered path untouched.
    area->SetImage(image);
    m_lastPath = path;
    return true;
}

}  // namespace quendric
