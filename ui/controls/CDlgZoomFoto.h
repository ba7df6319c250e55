#pragma once
// The photo zoom window that the forms open when the user clicks a photo: one image file
// shown enlarged in a window centred on the screen; a click closes it.
#include "platform/WinTypes.h"
#include <QCursor>
#include <QDialog>
#include <QRect>
#include <QSize>
#include <QString>

class CDlgZoomFoto : public QDialog {
public:
    explicit CDlgZoomFoto(QWidget* parent = nullptr);
    ~CDlgZoomFoto() override;

    void SetPathFoto(const QString& path);
    void SetThumbnailSize(int width, int height);
    // proportional 1 keeps the image's proportions, 0 stretches it over the window.
    void SetZoomScale(float scale, int proportional);
    float GetZoomScale() const;

    // Runs the window modal: IDOK when closed by a click (or Enter), IDCANCEL by Escape.
    int DoModal();
    // Sets the window up (OnInitDialog) and runs it.
    int exec() override;

    // Public: the forms set the scale, sizes and path before DoModal.
    QCursor m_hCursor;     // the cross cursor, from the opening on
    float m_fZoomScale;    // 0 fills the work area; below 0 opens without set-up
    QRect m_rectImage;     // where the image is drawn; the client area once open
    QSize m_sizeThumbnail; // the image's size at scale 1
    QString m_strPathFoto;
    int m_nProportional;

protected:
    virtual BOOL OnInitDialog();

    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
