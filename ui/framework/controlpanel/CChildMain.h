#pragma once
// The base of the main program's command windows: an embedded dialog in a light green with
// the functions that fill, mark, clean up and fire a command tree. A command tree's items
// carry a request (CDorvoRequest) or nothing (folders and labels); firing an item posts a
// copy of its request to the application's request receiver, and the item keeps its own.
//
// The trees show the images of bitmap 6580 (0 closed folder, 1 open folder, 3 statistics
// report, 9 data transfer, ...) and the state images of bitmap 6581 (1 marks the items that
// carry a request).
//
// Statistics reports and data transfers are listed per module code: a row of INFO_STAMPA or
// of ESPORTAZIONE belongs to the modules that INFO_STAMPA_MODULO or ESPORTAZIONE_MODULO
// link it to, and table MODULO names the modules. The module is given as its code in decimal
// ("17"); a text that is no whole number belongs to no module.
#include "framework/dialogs/CDorvoChildDialog.h"
#include <QColor>
#include <QList>
#include <QPixmap>

class CDorvoCommandTree;
class CDorvoRequest;
class QTreeWidgetItem;

class CChildMain : public CDorvoChildDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CChildMain)
public:
    static constexpr UINT IDB_TREE_IMAGES = 6580;
    static constexpr UINT IDB_TREE_STATES = 6581;
    enum EImage { kImageFolder = 0, kImageFolderOpen = 1, kImageReport = 3, kImageTransfer = 9 };
    // The state image of an item that carries a request.
    static constexpr int kStateActive = 1;

    CChildMain(UINT nIDTemplate, QWidget* parent, CDatabase* database = nullptr);
    CChildMain(const QString& templateName, QWidget* parent, CDatabase* database = nullptr);
    ~CChildMain() override;

    QColor GetBackgroundColor() const { return m_crBackground; }

    // Posts a copy of the request (see CDorvoRequestEvent::Post).
    static void SendDorvoRequest(const CDorvoRequest* request);
    // Posts the request the item carries; nothing for a null item or one without request.
    static void DorvoTree_SendDorvoRequest(CDorvoCommandTree& tree, QTreeWidgetItem* item);

    // The item's request: set, present, read (an empty request when none), cleared.
    static void DorvoTree_SetItemRequest(QTreeWidgetItem* item, const CDorvoRequest& request);
    static bool DorvoTree_HasRequest(const QTreeWidgetItem* item);
    static CDorvoRequest DorvoTree_GetItemRequest(const QTreeWidgetItem* item);

    // Gives the tree the window's image lists (bitmaps 6580 and 6581).
    void DorvoTree_Initialize(CDorvoCommandTree& tree);
    // State image 1 for every item (of the whole tree, or of the item's subtree) that carries
    // a request, none for the others.
    static void DorvoTree_SetActiveItemsImage(CDorvoCommandTree& tree, QTreeWidgetItem* item = nullptr);
    // Removes the requests of every item (of the whole tree, or of the item's subtree).
    static void DorvoTree_DestroyItems(CDorvoCommandTree& tree, QTreeWidgetItem* item = nullptr);

    // Adds the module's active statistics reports (INFO_STAMPA, category "statistiche") under
    // the parent, by their paths: folders first, each kind sorted by text, a path already there
    // adding nothing. Report items carry the request (13, 54, NUMERO). A database error is
    // shown and ends the filling; the items added so far stay.
    void DorvoTree_AddReportItems(CDorvoCommandTree& tree, QTreeWidgetItem* parent, const QString& module);
    // Adds a folder "Trasferimenti dati per <module name>" under the parent with the module's
    // active data transfers (ESPORTAZIONE) by description, each carrying the request
    // (15, 149, NUMERO, number); no folder when the module has none. A database error is shown
    // and ends the filling.
    void DorvoTree_AddExchangeItems(CDorvoCommandTree& tree, QTreeWidgetItem* parent, const QString& module,
                                    long number);
    // The name shown for the module: MODULO.DESCRIZIONE, else the module text itself.
    QString GetModuleDisplayName(const QString& module);

protected:
    // Sets the background colour and brush again.
    void Init();

    QColor m_crBackground;
    QList<QPixmap> m_imlNormal;
    QList<QPixmap> m_imlState;

private:
    void InitChildMain();
};
