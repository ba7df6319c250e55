#pragma once
// The own companies: managed (a new one through the form, or through the initial
// configuration's wizard when "default/societa/inserimento_semplificato" is set; a stored one
// in the complete company window), or one chosen (operation 6 unless set).
#include "partners/tables/CGeographyListDialog.h"

class CSocietaSet;

class CDlgListaSocieta : public CGeographyListDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaSocieta)
public:
    explicit CDlgListaSocieta(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgListaSocieta() override;

    // The chosen company after OK in select mode (-1 and empty texts when none).
    long GetId() const { return m_lId; }
    const QString& GetNome() const { return m_strNome; }
    const QString& GetRagioneSociale() const { return m_strRagioneSociale; }

    void OnEventInsertColumns() override;
    void OnEventLoad() override;
    void OnEventSelect() override;

    void GestisciElementoLista(int row, CSocietaSet& rs, bool insert);
    void GestisciElementoLista(int row, long id, bool insert) override;

protected:
    long RunForm(EDorvoWindowOperation operation, long id) override;
    bool DeleteRecord(long id) override;

private:
    bool m_bInserimentoSemplificato = false;
    long m_lId = -1;
    QString m_strNome;
    QString m_strRagioneSociale;
};
