#pragma once
// The record form of a province: name, two-letter abbreviation and region (chosen with "...").
// A province needs its region; a province without abbreviation keeps none (NULL), so that any
// number of them may exist beside the one province of each abbreviation.
#include "framework/dialogs/CDorvoFormDialog.h"

class QLineEdit;
class QPushButton;

class CDlgProvincia : public CDorvoFormDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgProvincia)
public:
    CDlgProvincia(QWidget* parent, CDatabase* database);

    void SetId(long id) { m_lId = id; }
    long GetId() const { return m_lId; }
    void SetIdRegione(long id) { m_lIdRegione = id; }

    bool OnEventLoad() override;
    bool OnEventPostLoad() override;
    bool OnEventCheckFields() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;
    void SetReadOnly(bool readOnly) override;

    // The "..." button: the region list.
    void OnPrListaRegione();

    QLineEdit* m_editNome;
    QLineEdit* m_editSigla;
    QLineEdit* m_editRegione;
    QPushButton* m_btnRegione;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void LoadRegione();
    bool Write(bool insert);

    long m_lId = -1;
    QString m_strNome;
    QString m_strSigla;
    QString m_strNomeRegione;
    long m_lIdRegione = -1;
};
