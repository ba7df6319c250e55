#pragma once
// The form of a table of contracts (types, states, periodicities): the description in
// capitals, at most 255 characters; a new row takes its key from the table's generator
// (`procedure`). A row that a contract still names is not deleted (the framework's message).
#include "framework/autowindows/CDorvoAutoFormDialog.h"

class QLineEdit;

// The form of a table of contracts: ID from `procedure`, DESCRIZIONE in `m_editDescrizione`.
class CDlgTabellaContratto : public CDorvoAutoFormDialog {
    Q_OBJECT
public:
    CDlgTabellaContratto(UINT nIDTemplate, QWidget* parent, CDatabase* database, const CRuntimeClass* set,
                         const QString& caption, const QString& procedure);

    QLineEdit* m_editDescrizione;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // The record's key and description (the set is the form's).
    virtual long& Id() = 0;
    virtual QString& Descrizione() = 0;

    template <class TSet> TSet& Set() { return *static_cast<TSet*>(GetRecordset()); }

private:
    QString m_strProcedure;
};
