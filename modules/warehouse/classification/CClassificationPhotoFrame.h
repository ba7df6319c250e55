#pragma once
// The photo panel's frame of the classification lists: draws one image file inside its
// border keeping the proportions, shows the hand over it while a photo is shown and reports
// a click.
#include <QFrame>
#include <QString>
#include <functional>

class CClassificationPhotoFrame : public QFrame {
public:
    explicit CClassificationPhotoFrame(QWidget* parent);

    // The file drawn (empty: nothing); shown: whether the photo is drawn at all.
    void SetPhoto(const QString& path, bool shown);
    const QString& Photo() const { return m_strPath; }
    std::function<void()> onClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString m_strPath;
    bool m_bShown = false;
};
