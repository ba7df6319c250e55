#pragma once
// The photo area of the article catalogue editor: 160 x 120 pixels, the image stretched over
// it with nearest-neighbour scaling; the hand over it while a photo is shown; a left-button
// release inside it is reported.
#include <QImage>
#include <QWidget>
#include <functional>

class CFotoCatalogo : public QWidget {
public:
    explicit CFotoCatalogo(QWidget* parent);

    // The file drawn (empty or unreadable: nothing); shown: whether photos are drawn at all.
    void SetPhoto(const QString& path, bool shown);
    const QString& Photo() const { return m_strPath; }
    // Whether an image is drawn now.
    bool IsDrawn() const { return m_bShown && !m_image.isNull(); }
    std::function<void()> onClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString m_strPath;
    QImage m_image;
    bool m_bShown = true;
};
