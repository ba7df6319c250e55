#pragma once
// The quick-edit article list of the fashion warehouse: the quick-edit list with three more
// filter rows (season, line, fabric of the fashion article) and its search over the fashion view.
#include "warehouse/articles/CDlgListaArticoli2.h"

class CDlgListaArticoliModa2 : public CDlgListaArticoli2 {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaArticoliModa2)
public:
    enum EAttributo { eStagione, eLinea, eTessuto, eNumAttributi };

    explicit CDlgListaArticoliModa2(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgListaArticoliModa2() override;

    void OnEventPreLoad() override;
    void AvviaRicerca() override;

    // The attribute's combo: "** Tutti **" (empty key), then every row by description.
    void RiempiCombo(EAttributo attributo);
    void Memorizza(EAttributo attributo);
    // Selects the item of the remembered key; none found leaves the selection.
    void Seleziona(EAttributo attributo);
    // "...": the value chosen in the attribute's list becomes the filter (Cancel changes nothing).
    // The attribute chosen from its list; false when none was.
    bool ScegliAttributo(EAttributo attributo, QString& codice, QString& descrizione);
    void OnSelezionaAttributo(EAttributo attributo);
    // "R": the combo loaded again, the choice kept.
    void OnRicaricaAttributo(EAttributo attributo);
    // "->": the chosen value written into the fashion rows of the selected articles, in one
    // transaction; an article without a fashion row is skipped.
    void OnAssegnaAttributo(EAttributo attributo);

    CExtComboBox* ComboAttributo(EAttributo attributo) const { return m_combo[attributo]; }
    const QString& Chiave(EAttributo attributo) const { return m_chiave[attributo]; }

private:
    QString m_chiave[eNumAttributi];
    CExtComboBox* m_combo[eNumAttributi] = {};
};
