#pragma once
// The base of every record selector: a small child window in a form that chooses one
// record of another table and hands its id to the form's data exchange.
//   SetID stores the id to show without touching the screen; Select shows the stored id;
//   Save takes the id of what the user chose into the store and returns it; GetID returns
//   the stored id; Create makes the selector's window inside a parent.
// Sources of selection changes fire m_arrSelectionChangedListener (FireSelectionChanged).
#include "framework/CDorvoSelectionChangedListener.h"
#include "platform/CObject.h"
#include "platform/WinTypes.h"
#include <QString>
#include <QWidget>

class CDatabase;

class CDorvoAutoChildSelect : public QWidget, public CObject {
    Q_OBJECT
    DECLARE_DYNAMIC(CDorvoAutoChildSelect)
public:
    CDorvoAutoChildSelect(UINT nIDTemplate, QWidget* parent = nullptr, CDatabase* database = nullptr);
    CDorvoAutoChildSelect(const QString& templateName, QWidget* parent = nullptr,
                          CDatabase* database = nullptr);
    // Frees the listener array, not the listeners.
    ~CDorvoAutoChildSelect() override;

    // Whether the selector is shown as a mandatory field.
    void SetMandatory(bool mandatory) { m_bMandatory = mandatory; }
    bool IsMandatory() const { return m_bMandatory; }

    virtual long GetID() const = 0;
    virtual void SetID(long id) = 0;
    virtual bool Create(QWidget* parent) = 0;
    virtual void Select() = 0;
    virtual long Save() = 0;

    // The child window's creation inside a parent.
    bool Create(UINT nIDTemplate, QWidget* parent);

    CDatabase* GetDatabase() const { return m_pDatabase; }
    void SetDatabase(CDatabase* database) { m_pDatabase = database; }
    UINT GetTemplateID() const { return m_nIDTemplate; }
    const QString& GetTemplateName() const { return m_strTemplateName; }

    CDorvoSelectionChangedListenerArray m_arrSelectionChangedListener;

private:
    UINT m_nIDTemplate = 0;
    QString m_strTemplateName;
    CDatabase* m_pDatabase = nullptr;
    bool m_bMandatory = false;
};
