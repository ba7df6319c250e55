#pragma once
// The business partners grouped by the initial of their name: the root, the 27 initials
// ('#' and 'A' to 'Z', each with its count) and, below an initial, its partners, read when the
// initial is first selected. Restricted to customers or suppliers and to one agent's partners;
// finds partners by code, name, VAT number, fiscal code and the two information fields, one
// hit per Search / SearchNext. Selecting a partner is told to the owner through SelChanged
// (each time: partners are never marked loaded); the root and the initials never are.
#include "controls/CBaseTreeCtrl.h"
#include "partners/partners/PartnerTreeQuery.h"

class CAziendeTreeCtrl : public CBaseTreeCtrl, public CPartnerTreeCriteria {
    Q_OBJECT
    DECLARE_DYNAMIC(CAziendeTreeCtrl)

public:
    static constexpr BYTE TypeAzienda = 1;
    static constexpr BYTE TypeCarattere = 2;
    static constexpr BYTE TypeRoot = 3;

    explicit CAziendeTreeCtrl(QWidget* parent = nullptr);
    ~CAziendeTreeCtrl() override;

    bool Search();
    bool SearchNext();
    bool SearchStop();
    // Shows a partner just created under its initial and selects it; non-zero when done.
    int InsertAzienda(unsigned int id);
    // Opens the partner's initial and selects the partner; non-zero when found.
    int SelectAzienda(long id);
    // The same with the name known: its initial is opened without reading the partner.
    int SelectAzienda(long id, const QString& name);
    // The root's label again (a changed relation filter shows), then the base's reload.
    void ReloadItem(HTREEITEM item) override;

    int GetItemSelectdImage(BYTE type) override;
    int GetItemUnSelectdImage(BYTE type) override;
    void InsertRootItem() override;
    void LoadItem(HTREEITEM item) override;

    // The initial the tree files a name under: its first character when 'A' to 'Z', else '#'.
    static QChar Iniziale(const QString& name);

Q_SIGNALS:
    void SelChanged(HTREEITEM item);

protected:
    void LoadRoot(HTREEITEM item);
    void LoadCarattere(HTREEITEM item);
    QString RootLabel() const;
    static int CharIndex(QChar c);
    void OnSelChanged(HTREEITEM item) override;

private:
    // The partner's name from the partner list; false when there is none (or an error, shown).
    bool ReadName(long id, QString& name);
    HTREEITEM FindCarattere(QChar initial);
};
