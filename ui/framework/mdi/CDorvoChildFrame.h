#pragma once
// The MDI child frame in which the framework's documents are shown: a tab of the main
// window's MDI area, always maximised. A frame that is not (restored by the user or by a
// placement) stays inside its MDI area: shown or when the area shrinks, it is moved and
// shrunk into it.
#include "platform/CObject.h"
#include <QMdiSubWindow>

class CDorvoChildFrame : public QMdiSubWindow, public CObject {
    Q_OBJECT
    DECLARE_DYNCREATE(CDorvoChildFrame)
public:
    explicit CDorvoChildFrame(QWidget* parent = nullptr);
    ~CDorvoChildFrame() override;

    // Shows the frame (maximised) and makes it the active window of its MDI area.
    virtual void ActivateFrame(int nCmdShow = -1);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A close the document of the frame's view refuses (CDocument::CanCloseFrame) is ignored.
    void closeEvent(QCloseEvent* event) override;

private:
    // A frame marked maximised that does not fill its area is maximised again.
    void FillArea();
    void KeepInArea();
    QObject* m_watchedArea = nullptr;
};
