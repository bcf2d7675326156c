#pragma once

#include <QDialog>
#include <QString>

class QPlainTextEdit;

namespace quendric {

// "ICS List": both console transcripts in one read-only text, opened by the console's "View".
class CIcsListWindow : public QDialog {
    Q_OBJECT
public:
    explicit CIcsListWindow(QWidget* parent = nullptr);
    void SetText(const QString& text);
    QString Text() const;

private:
    QPlainTextEdit* m_text;
};

}  // namespace quendric
