#pragma once
// A label that shows an image file scaled into its client area, keeping its proportions.
// Mouse clicks are left to the parent (the photo preview panel opens the zoom from them).
#include "platform/CObject.h"
#include <QLabel>
#include <QSize>
#include <QString>

class QImage;

class CFotoPreview : public QLabel, public CObject {
    DECLARE_DYNCREATE(CFotoPreview)

public:
    explicit CFotoPreview(QWidget* parent = nullptr);
    ~CFotoPreview() override;

    // Opens the image (none when it cannot be read: the size is then 0 x 0) and repaints.
    void SetFotoPath(const QString& path);
    // Non-zero shows the image over the label; repaints.
    void SetShowFoto(int show);
    QString GetFotoPath() const;
    QSize GetFotoSize() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_bShowFoto = 0;
    QString m_strFotoPath;
    QSize m_sizeFoto{0, 0};
    QImage* m_pImage = nullptr; // owned
};
