#pragma once
// The persons grouped by the initial of their surname: the root "Persone", the 27 initials
// ('#' and 'A' to 'Z', each with its count) and, below an initial, its persons (the item id
// is the person's partner), read when the initial is first opened. A surname whose first
// character is not an upper-case letter A to Z is under '#'. Selecting a person is told to
// the owner through SelChanged, every time.
#include "controls/CBaseTreeCtrl.h"

class CPersoneTreeCtrl : public CBaseTreeCtrl {
    Q_OBJECT
    DECLARE_DYNAMIC(CPersoneTreeCtrl)
public:
    static constexpr BYTE TypeRoot = 1;
    static constexpr BYTE TypeCarattere = 2;
    static constexpr BYTE TypePersona = 3;

    explicit CPersoneTreeCtrl(QWidget* parent = nullptr);
    ~CPersoneTreeCtrl() override;

    int GetItemSelectdImage(BYTE type) override;
    int GetItemUnSelectdImage(BYTE type) override;
    void InsertRootItem() override;
    void LoadItem(HTREEITEM item) override;

    // The initial a surname is filed under.
    static QChar Iniziale(const QString& cognome);

Q_SIGNALS:
    void SelChanged(HTREEITEM item);

protected:
    void LoadRoot(HTREEITEM item);
    void LoadCarattere(HTREEITEM item);
    void OnSelChanged(HTREEITEM item) override;
};
