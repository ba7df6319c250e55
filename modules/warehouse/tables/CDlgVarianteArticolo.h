/*
 * Declares a dialog that loads, edits and saves one variant by its numeric ID. The caller either
 * sets an ID to open an existing row, or leaves it negative and may propose a category. After a
 * successful insert GetId gives the new key.
 */
#pragma once
// The form of a price variant of no article: its category (or every category), description,
// price and whether the price includes VAT.
#include "framework/dialogs/CDorvoFormDialog.h"

class CArticoloVarianteSet;
class CBeanComboCategoria;
class CDecimalCurrencyEdit;
class CExtComboBox;
class Decimal;
class QCheckBox;
class QLineEdit;

class CDlgVarianteArticolo : public CDorvoFormDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgVarianteArticolo)
public:
    // Numbers that the constructor assigns to the controls through CDialogItem::SetID.
    enum {
        IDD = 8030,
        IDC_VARART_CATEGORIA = 8424,
        IDC_VARART_PREZZO_IVATO = 8425,
        IDC_VARART_CATEGORIA_SEL = 8426,
        IDC_VARART_PREZZO = 8844,
        IDC_VARART_DESCRIZIONE = 8846,
    };

    explicit CDlgVarianteArticolo(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgVarianteArticolo() override;

    void SetId(long id) { m_lId = id; }
    long GetId() const { return m_lId; }
    void SetIdCategoria(const QString& id);
    const QString& GetDescrizione() const { return m_strDescrizione; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;

    void OnCbnSelchangeVarartCategoria();
    void OnBnClickedVarartCategoriaSel();

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // Shared by insert and update; the set must already be in AddNew or Edit.
    void ScriviCampi(CArticoloVarianteSet& set);

    QString m_strDescrizione;
    // -1 while no row belongs to the form.
    long m_lId = -1;
    CDecimalCurrencyEdit* m_editPrezzo;
    // Held by pointer because Decimal is only forward-declared here; created in the constructor
    // and deleted in the destructor.
    Decimal* m_pPrezzo;
    // The check box state for DDX_Check, 1 being ticked, so a new variant starts with VAT
    // included.
    int m_nPrezzoIvato = 1;
    int m_nPrecisionePrezzi;
    CBeanComboCategoria* m_pCategoria;
    CExtComboBox* m_cmbCategoria;
    QLineEdit* m_editDescrizione;
    QCheckBox* m_chkPrezzoIvato;
};
