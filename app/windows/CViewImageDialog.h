#pragma once

#include "app/windows/StandardDialogsPort.h"

#include <QDialog>
#include <QString>

class QPushButton;

namespace quendric {

class CImageArea;

// "View Image": any picture Qt can read, scaled to fit the picture area.
class CViewImageDialog : public QDialog {
    Q_OBJECT

public:
    explicit CViewImageDialog(StandardDialogsPort& ports, QWidget* parent = nullptr);

    // "Select Image": forgets the last path, lets the user pick a file and shows it.
    void SelectImage();
    // Shows the picture in the file and remembers its path; otherwise says why not and leaves
    // the area as it was. false when nothing was shown.
    bool ShowImageFile(const QString& path);
    // The path of the picture last shown, empty after a new "Select Image".
    const QString& LastImagePath() const { return m_lastPath; }

    CImageArea* area;
    QPushButton* selectButton;
    QPushButton* okButton;

private:
    StandardDialogsPort& m_ports;
    QString m_lastPath;
};

}  // namespace quendric
