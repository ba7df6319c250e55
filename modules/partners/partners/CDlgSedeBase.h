#pragma once
// What the branch and shipping-address forms share: a SEDE row of a partner with the
// partner's code and name, a reachability note and the address in the embedded pane. A save
// checks the address first and writes the row in one statement.
#include "framework/dialogs/CDorvoFormDialog.h"
#include <functional>

class CChildIndirizzo;
class CSedeSet;
class QFrame;
class QLineEdit;
class QPlainTextEdit;

class CDlgSedeBase : public CDorvoFormDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgSedeBase)
public:
    // The row to modify or show.
    void SetId(long id) { m_lId = id; }
    // The partner of a new row.
    void SetAzienda(long idAzienda) { m_lIdAzienda = idAzienda; }
    // The row (the new one after an insert).
    long GetId() const { return m_lId; }
    long GetIdAzienda() const { return m_lIdAzienda; }

    bool OnEventPostLoad() override;

    CChildIndirizzo* GetChildIndirizzo() const { return m_pIndirizzo; }

    QLineEdit* m_editIdAzienda;
    QLineEdit* m_editRagioneSociale;
    QPlainTextEdit* m_editRaggiungibilita;

protected:
    // The edits of the partner's code and name, the reachability note and the pane's frame
    // get the form's control ids.
    CDlgSedeBase(UINT nIDTemplate, QWidget* parent, CDatabase* database, int idCodice, int idRagioneSociale,
                 int idRaggiungibilita, int idFrame);

    void DoDataExchange(CDataExchange* pDX) override;
    // Creates the address pane over its frame, in the form's operation.
    void CreateIndirizzo();
    // Reads the row: partner, reachability and address, then `read` for the rest. False (after
    // the message) on a database error.
    bool LoadSede(const std::function<void(CSedeSet&)>& read);
    // Checks the address, then adds (insert) or edits the row with partner, reachability and
    // address and what `fill` sets. False (after the message) when refused or failed.
    bool SaveSede(bool insert, const std::function<void(CSedeSet&)>& fill);

    QFrame* m_frameIndirizzo;
    CChildIndirizzo* m_pIndirizzo = nullptr;
    long m_lId = -1;
    long m_lIdAzienda = -1;
    QString m_strRagioneSociale;
    QString m_strRaggiungibilita;
};
