#pragma once
// Picks a postal zone from the tree of regions, provinces and zones; with the geographic switch
// on, a region or a province may be picked as well.
#include "framework/dialogs/CDorvoDialog.h"

class CZonaPostaleTreeCtrl;

class CDlgSelezioneZonaPostale : public CDorvoDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgSelezioneZonaPostale)
public:
    CDlgSelezioneZonaPostale(QWidget* parent, CDatabase* database);
    ~CDlgSelezioneZonaPostale() override;

    void SetItemSortString(const QString& sort) { m_strItemSortString = sort; }
    void SetSelezioneGeografica(int on) { m_nSelezioneGeografica = on; }
    // Kept for the caller; the dialog neither shows nor preselects it.
    void SetId(long id) { m_lId = id; }

    long GetId() const { return m_lId; }
    // 2 region, 3 province, 4 postal zone; -1 before a choice.
    int GetTipoSelezione() const { return m_nTipoSelezione; }
    const QString& GetNomeZonaPostale() const { return m_strNome; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventOK() override;

    void OnDblclkSelTreeZonaPostale();

    CZonaPostaleTreeCtrl* m_tree;

private:
    QString m_strItemSortString = QStringLiteral("CAP");
    int m_nSelezioneGeografica = 0;
    long m_lId = -1;
    int m_nTipoSelezione = -1;
    QString m_strNome;
};
