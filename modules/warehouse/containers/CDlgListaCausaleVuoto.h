#pragma once
// The container movement causals (CAUSALE_VUOTO), newest first, with what each moves:
// managed through CDlgCausaleVuoto, or one chosen (GetId and GetDescrizione after OK; also
// the virtual property "idCausaleVuoto" for the warehouse causal's containers page).
#include "framework/lists/CDorvoListDialog.h"

class CDlgListaCausaleVuoto : public CDorvoListDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaCausaleVuoto)
public:
    enum { IDD = 8104 };

    explicit CDlgListaCausaleVuoto(QWidget* parent = nullptr, CDatabase* database = nullptr);

    long GetId() const { return m_lId; }
    const QString& GetDescrizione() const { return m_strDescrizione; }
    CDorvoListCtrl& List() { return m_List; }
    void* GetVirtualProperty(const QString& name) override;

    void OnEventInsertColumns() override;
    void OnEventLoad() override;
    void OnEventNew() override;
    void OnEventUpdate() override;
    void OnEventView() override;
    void OnEventDelete() override;
    void OnEventSelect() override;

    // The list texts of the flags.
    static QString TestoMovimento(long flag);
    static QString TestoReso(long flag);
    static QString TestoSiNo(long flag);

private:
    // The selected row with a code, -1 (after telling the user when `ask`) when none.
    int RigaScelta(bool ask);
    void Apri(EDorvoWindowOperation operation);

    long m_lId = -1;
    QString m_strDescrizione;
};
