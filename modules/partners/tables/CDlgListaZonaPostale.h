#pragma once
// The postal zones found by province abbreviation and by a part of their name, to manage them
// or to choose one (operation 6 unless set). Without either condition nothing is listed.
#include "partners/tables/CGeographyListDialog.h"

class CZonaPostaleCompletaSet;
class QLineEdit;
class QPushButton;

class CDlgListaZonaPostale : public CGeographyListDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaZonaPostale)
public:
    explicit CDlgListaZonaPostale(QWidget* parent = nullptr, CDatabase* database = nullptr);

    // The abbreviation the list opens filtered by (and filled with that province's zones).
    void SetProvinciaSigla(const QString& sigla) { m_strSiglaProvincia = sigla; }
    void SetProvinciaNome(const QString& nome) { m_strNomeProvincia = nome; }

    long GetId() const { return m_lId; }
    const QString& GetZonaPostaleNome() const { return m_strZonaPostaleNome; }
    const QString& GetZonaPostaleCap() const { return m_strZonaPostaleCap; }
    const QString& GetProvinciaSigla() const { return m_strSceltaSigla; }
    const QString& GetProvinciaNome() const { return m_strSceltaProvincia; }
    const QString& GetRegioneNome() const { return m_strSceltaRegione; }

    void OnEventInsertColumns() override;
    void OnEventLoad() override;
    void OnEventPostLoad() override;
    void OnEventRefresh() override;
    void OnEventSelect() override;

    void OnBnClickedLzpAvviaRicerca();
    void OnBnClickedLzpCancella();
    void OnEnChangeLzpProvinciaSigla();
    void OnBnClickedLzpProvinciaLista();

    void GestisciElementoLista(int row, long id, bool insert) override;
    void GestisciElementoLista(int row, CZonaPostaleCompletaSet& rs, bool insert);

    QLineEdit* m_editSigla;
    QLineEdit* m_editProvincia;
    QLineEdit* m_editNome;
    QPushButton* m_btnProvincia;
    QPushButton* m_btnAvviaRicerca;
    QPushButton* m_btnCancella;
    // Shown when a search found no zone: how to add one, and the button that does.
    QWidget* m_hintNessuna;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

protected:
    long RunForm(EDorvoWindowOperation operation, long id) override;
    bool DeleteRecord(long id) override;

private:
    QString m_strNomeProvincia;
    QString m_strNome;
    QString m_strSiglaProvincia;
    long m_lId = -1;
    QString m_strZonaPostaleNome;
    QString m_strZonaPostaleCap;
    QString m_strSceltaSigla;
    QString m_strSceltaProvincia;
    QString m_strSceltaRegione;
};
