#pragma once

#include <QFrame>
#include <QImage>

namespace quendric {

// The picture area of "View Image": the picture scaled to fill the area, drawn again whenever
// the area is painted.
class CImageArea : public QFrame {
    Q_OBJECT

public:
    explicit CImageArea(QWidget* parent = nullptr);

    void SetImage(const QImage& image);
    const QImage& Image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
};

}  // namespace quendric
