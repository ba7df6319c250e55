#pragma once
// The base of every record selector: a small child dialog in a form that chooses one record
// of another table and hands its id to the form's data exchange.
//   SetID stores the id to show without touching the screen; Select shows the stored id;
//   Save takes the id of what the user chose into the store and returns it; GetID returns
//   the stored id; Create makes the selector's window inside a parent (the forms' data
//   exchange then places it in a placeholder control).
// Sources of selection changes fire m_arrSelectionChangedListener (FireSelectionChanged).
#include "framework/dialogs/CDorvoChildDialog.h"
#include "framework/autowindows/CDorvoSelectionChangedListener.h"

class CDorvoAutoChildSelect : public CDorvoChildDialog {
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

    // The child dialog's creation inside a parent.
    using CDorvoChildDialog::Create;

    CDorvoSelectionChangedListenerArray m_arrSelectionChangedListener;

private:
    bool m_bMandatory = false;
};
