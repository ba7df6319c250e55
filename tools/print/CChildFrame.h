#pragma once
// The window of one corvaBizPrint document inside the main frame: always shown maximised.
#include <QMdiSubWindow>

class CDorvoPrintView;

class CChildFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit CChildFrame(CDorvoPrintView* view, QWidget* parent = nullptr);
    ~CChildFrame() override;

    CDorvoPrintView* GetView() const { return m_pView; }
    // Shows the window maximised (every activation does).
    void ActivateFrame();

protected:
    void changeEvent(QEvent* event) override;

private:
    CDorvoPrintView* m_pView;
};
