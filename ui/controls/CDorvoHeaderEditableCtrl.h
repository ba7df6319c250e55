#pragma once
// The header of the editable list: a 24-pixel command band above the column titles (and
// the filter row) with the "Modificabile" check box (edit mode) and the "Aggiungi [F2]"
// and "Elimina [F6]" buttons. Clicks in the band never sort and never open the column menu.
#include "controls/CDorvoHeaderCtrl.h"

class CDorvoListEditableCtrl;

class CDorvoHeaderEditableCtrl : public CDorvoHeaderCtrl {
    Q_OBJECT
    DECLARE_DYNCREATE(CDorvoHeaderEditableCtrl)

public:
    static constexpr int BandHeight = 24;
    static constexpr int CheckGlyphWidth = 14;
    static constexpr int ControlHeight = 18;

    explicit CDorvoHeaderEditableCtrl(QWidget* parent = nullptr);
    ~CDorvoHeaderEditableCtrl() override;

    void DrawHeader(QPainter* painter) override;
    QRect GetTitleRowRect() const override;
    QRect GetTitleCellRect(int item) const override;
    QSize sizeHint() const override;

    // The band's controls.
    QRect GetCheckRect() const;
    QRect GetAddRect() const;
    QRect GetDeleteRect() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    enum Control { None = -1, Check = 0, Add = 1, Delete = 2 };

    CDorvoListEditableCtrl* editableList() const;
    bool isEnabled(int control) const;
    void trackMouse(const QPoint& pos);
    void clearPressed();
    void drawBand(QPainter* painter);
    void repaintBand();

    bool m_pressed[3] = {false, false, false};
    bool m_hot[3] = {false, false, false};
};
