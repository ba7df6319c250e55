/*
 * Declares a list dialog whose content depends on a category bean shared by the combo, the pick
 * button and the load. The chosen id and description are copied into members by OnEventSelect and
 * read by the caller afterwards.
 */
#pragma once
// The list of the price variants of no article, by description, filtered on a category or
// showing them all ("*** Tutte ***"). Managed through CDlgVarianteArticolo, or one chosen.
#include "framework/lists/CDorvoListDialog.h"

class CArticoloVarianteCompletoSet;
class CBeanComboCategoria;
class CExtComboBox;

class CDlgListaVariantiArticolo : public CDorvoListDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaVariantiArticolo)
public:
    enum { IDD = 8029, IDC_LVARART_CATEGORIA = 8427, IDC_LVARART_CATEGORIA_SEL = 8428 };

    explicit CDlgListaVariantiArticolo(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgListaVariantiArticolo() override;

    long GetId() const { return m_lId; }
    QString GetDescrizione() const { return m_strDescrizione; }
    CDorvoListCtrl& List() { return m_List; }
    CBeanComboCategoria& Categoria() { return *m_pCategoria; }

    void OnEventInsertColumns() override;
    void OnEventPreLoad() override;
    void OnEventLoad() override;
    void OnEventPostLoad() override;
    void OnEventNew() override;
    void OnEventUpdate() override;
    void OnEventView() override;
    void OnEventDelete() override;
    void OnEventSelect() override;

    void GestisciElementoLista(int row, const CArticoloVarianteCompletoSet& set, bool insert);
    // Fetches the record by id, then hands it to the overload above.
    void GestisciElementoLista(int row, long id, bool insert);

    void OnCbnSelchangeLvarartCategoria();
    void OnBnClickedVarartCategoriaSel();

private:
    int RigaScelta();
    void SelezionaSolo(int row);

    QString m_strDescrizione;
    // Stays -1 until a row has been selected through OnEventSelect.
    long m_lId = -1;
    int m_nPrecisionePrezzi;
    // Owned: created in the constructor and deleted in the destructor, so the reference from
    // Categoria() must not outlive the dialog.
    CBeanComboCategoria* m_pCategoria;
    CExtComboBox* m_cmbCategoria;
};
