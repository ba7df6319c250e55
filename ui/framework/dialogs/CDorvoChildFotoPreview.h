#pragma once
// A ready-made child dialog that shows a photo with its size and a zoom slider; forms of
// articles and partners embed it. The check box "Anteprima" switches the preview (and the
// zoom controls) on and off; a click on the photo opens it enlarged by the slider's factor
// (x1.0 to x3.0, x2.0 at start).
#include "framework/dialogs/CDorvoChildDialog.h"
#include <QCursor>
#include <QString>

class CFotoPreview;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSlider;

class CDorvoChildFotoPreview : public CDorvoChildDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDorvoChildFotoPreview)
public:
    enum { IDD = 6638 };
    enum {
        IDC_CHECK_ANTEPRIMA = 6780,
        IDC_FOTO_PREVIEW = 6781,
        IDC_EDIT_DIMENSIONI = 6782,
        IDC_SLIDER_ZOOM = 6783,
        IDC_GROUP_ZOOM = 6784,
        IDC_STATIC_ZOOM = 6785,
    };
    static constexpr unsigned int IDC_CURSOR_ZOOM = 11507;

    explicit CDorvoChildFotoPreview(QWidget* parent = nullptr);
    ~CDorvoChildFotoPreview() override;

    int GetMostraAnteprima() const { return m_nMostraAnteprima; }
    void SetMostraAnteprima(int show);
    // Shows the photo of the file and its size ("640x480"; empty when the photo has none).
    void SetFotoPath(const QString& path);

    bool OnEventPreLoad() override;
    bool OnEventPostLoad() override;

    CFotoPreview* GetFotoPreview() const { return m_ctrlFotoPreview; }
    QSlider* GetSliderZoom() const { return m_sliderZoom; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    void OnClickAnteprima();
    void OnZoomChanged(int position);
    // Opens the zoom window on the photo, when its file exists.
    void OnZoom();

    int m_nMostraAnteprima = 0;
    QString m_strDimensioni;
    QCursor m_hCursorZoom;

private:
    // The part of the preview where the zoom cursor shows and a click zooms.
    bool InZoomArea(const QPoint& pos) const;
    void SetZoomText(int position);

    QCheckBox* m_checkAnteprima;
    CFotoPreview* m_ctrlFotoPreview;
    QLineEdit* m_editDimensioni;
    QSlider* m_sliderZoom;
    QGroupBox* m_groupZoom;
    QLabel* m_staticZoom;
};
