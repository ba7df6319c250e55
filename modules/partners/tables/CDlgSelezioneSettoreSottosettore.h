#pragma once
// Picks a subsector from the tree of sectors and subsectors; with the sector switch on, a
// sector may be picked as well.
#include "framework/dialogs/CDorvoDialog.h"

class CSettoreTreeCtrl;

class CDlgSelezioneSettoreSottosettore : public CDorvoDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgSelezioneSettoreSottosettore)
public:
    CDlgSelezioneSettoreSottosettore(QWidget* parent, CDatabase* database);
    ~CDlgSelezioneSettoreSottosettore() override;

    void SetSelezioneSettore(int on) { m_nSelezioneSettore = on; }
    // Kept for the caller; the dialog neither shows nor preselects it.
    void SetId(long id) { m_lId = id; }

    long GetId() const { return m_lId; }
    // 2 sector, 3 subsector; -1 before a choice.
    int GetTipoSelezione() const { return m_nTipoSelezione; }
    const QString& GetNomeSettore() const { return m_strNomeSettore; }
    const QString& GetNomeSottosettore() const { return m_strNomeSottosettore; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventOK() override;

    void OnDblclkSelTreeSettore();
    void OnDestroy();

    CSettoreTreeCtrl* m_tree;

private:
    int m_nSelezioneSettore = 0;
    long m_lId = -1;
    int m_nTipoSelezione = -1;
    QString m_strNomeSettore;
    QString m_strNomeSottosettore;
};
