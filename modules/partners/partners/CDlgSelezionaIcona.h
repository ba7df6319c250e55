#pragma once
// "Seleziona icona": the images of an image strip as a list of icons, one of which the user
// picks; after OK the caller reads the chosen icon and its index. A double click picks too.
#include "framework/dialogs/CDorvoDialog.h"
#include <QIcon>

class CIconsListCtrl;
class QListWidgetItem;

class CDlgSelezionaIcona : public CDorvoDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgSelezionaIcona)
public:
    explicit CDlgSelezionaIcona(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgSelezionaIcona() override;

    // The bitmap strips of the 32 x 32 and the 16 x 16 icons (-1: none), before the run.
    void SetIdLargeImageList(UINT id) { m_idLargeImageList = id; }
    void SetIdSmallImageList(UINT id) { m_idSmallImageList = id; }
    // The chosen icon (large) and its index; a null icon and -1 before a choice.
    QIcon GetExtractedIcon() const { return m_hIcon; }
    long GetExtractedIconIndex() const { return m_lIndex; }

    bool OnEventLoad() override;
    // Without a chosen icon: the message, and the dialog stays open.
    bool OnEventOK() override;

    CIconsListCtrl* GetIconsList() const { return m_list; }

private:
    UINT m_idLargeImageList = static_cast<UINT>(-1);
    UINT m_idSmallImageList = static_cast<UINT>(-1);
    bool m_bListReady = false;
    QIcon m_hIcon;
    long m_lIndex = -1;
    CIconsListCtrl* m_list;
};
