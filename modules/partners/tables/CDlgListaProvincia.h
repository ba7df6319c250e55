#pragma once
// The list of the provinces with their regions, to manage them or to choose one (operation 6 unless set).
#include "partners/tables/CGeographyListDialog.h"

class CProvinciaCompletaSet;

class CDlgListaProvincia : public CGeographyListDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaProvincia)
public:
    explicit CDlgListaProvincia(QWidget* parent = nullptr, CDatabase* database = nullptr);

    long GetId() const { return m_lId; }
    const QString& GetNomeProvincia() const { return m_strNomeProvincia; }
    const QString& GetSiglaProvincia() const { return m_strSiglaProvincia; }
    const QString& GetNomeRegione() const { return m_strNomeRegione; }

    void OnEventInsertColumns() override;
    void OnEventLoad() override;
    void OnEventSelect() override;

    // Reads the province and writes it into the row (inserted first when asked).
    void GestisciElementoLista(int row, long id, bool insert) override;
    void GestisciElementoLista(int row, CProvinciaCompletaSet& rs, bool insert);

protected:
    long RunForm(EDorvoWindowOperation operation, long id) override;
    bool DeleteRecord(long id) override;

private:
    long m_lId = -1;
    QString m_strNomeProvincia;
    QString m_strSiglaProvincia;
    QString m_strNomeRegione;
};
