#pragma once
// The tool tips of a window: a text for each of its controls ("tools"), shown while the
// tool-tip control is active. Qt draws the tips; this class keeps the texts and can silence
// them all at once.
#include "platform/WinTypes.h"
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

class CToolTipCtrl : public QObject {
    Q_OBJECT
public:
    CToolTipCtrl();
    ~CToolTipCtrl() override;

    // Binds the control to its window; TRUE. A second call rebinds it.
    BOOL Create(QWidget* owner, DWORD style = 0);
    QWidget* GetOwner() const { return m_owner; }
    // Inactive tips are not shown; the texts stay.
    void Activate(BOOL active);
    bool IsActive() const { return m_bActive; }

    // Gives the control a tip (replacing its text when it has one); FALSE without a control.
    BOOL AddTool(QWidget* tool, const QString& text);
    void UpdateTipText(const QString& text, QWidget* tool);
    void DelTool(QWidget* tool);
    int GetToolCount() const;
    // The text of the control's tip; empty when it has none.
    QString GetText(const QWidget* tool) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_owner;
    QList<QPointer<QWidget>> m_tools;
    bool m_bActive = false;
};
