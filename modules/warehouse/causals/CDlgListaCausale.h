#pragma once
// The list of the warehouse causals of one warehouse module (the module combo), with their
// main flags; managed through CDlgCausale (operation 5) or one chosen (operation 6: GetId and
// GetTipoDocumento after OK). The company combo only reaches the causal form, whose numbering
// page works on it.
#include "framework/lists/CDorvoListDialog.h"
#include <memory>

class CBeanComboModuloMagazzino;
class CBeanComboSocieta;
class CCausaleSet;
class CExtComboBox;

class CDlgListaCausale : public CDorvoListDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaCausale)
public:
    enum { IDD = 8310 };

    explicit CDlgListaCausale(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgListaCausale() override;

    void SetIdModulo(int id);
    int GetIdModulo() const { return m_nIdModulo; }
    long GetId() const { return m_lId; }
    const QString& GetTipoDocumento() const { return m_strTipoDocumento; }
    const QString& GetDescrizione() const { return m_strDescrizione; }
    CDorvoListCtrl& List() { return m_List; }

    void OnEventInsertColumns() override;
    void OnEventPreLoad() override;
    void OnEventLoad() override;
    void OnEventNew() override;
    void OnEventUpdate() override;
    void OnEventView() override;
    void OnEventDelete() override;
    void OnEventSelect() override;

    void GestisciElementoLista(int row, CCausaleSet& rs, bool insert);
    // Reads the causal and writes it into the row; a database error is shown, the row stays.
    void GestisciElementoLista(int row, long id, bool insert);

    void OnSelchangeModulo();
    void OnSelchangeSocieta();

    // The first table whose rows keep the causal from being deleted (empty when none).
    static QString TabellaCheUsaCausale(CDatabase* database, long id);

    CExtComboBox* m_comboSocieta;
    CExtComboBox* m_comboModulo;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    std::unique_ptr<CBeanComboSocieta> m_beanSocieta;
    std::unique_ptr<CBeanComboModuloMagazzino> m_beanModulo;
    int m_nIdModulo = 5;
    QString m_strTipoDocumento;
    QString m_strDescrizione;
    long m_lId = -1;
};
