#pragma once
// The catalogues: one row a catalogue (name, kind, creation date), by name. "Nuovo" offers
// the three kinds of catalogue in a menu under the button, modify and show open the kind's
// editor, delete removes the catalogue with its items; "Stampa" prints the selected catalogue
// (preview or direct) or the list. The menu bar "Gestione dati" opens the warehouse's lists,
// the data transfers and the bulk deletions of the warehouse's master data.
#include "framework/lists/CDorvoListDialog.h"
#include <functional>

class CDlgCatalogo;
class QAction;
class QMenu;
class QMenuBar;

class CDlgGestioneListino : public CDorvoListDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgGestioneListino)
public:
    static constexpr UINT IDD = 10179;
    // The commands of the menu bar.
    enum ECommand : UINT {
        ID_GLISTINO_MODIFICA_RAPIDA = 35122,
        ID_GLISTINO_ARTICOLO = 35123,
        ID_GLISTINO_CATEGORIA = 35124,
        ID_GLISTINO_GRUPPO = 35125,
        ID_GLISTINO_ARTICOLO_DEL = 35126,
        ID_GLISTINO_CATEGORIA_DEL = 35127,
        ID_GLISTINO_FAMIGLIA_DEL = 35128,
        ID_GLISTINO_GRUPPO_DEL = 35129,
        ID_GLISTINO_TUTTO_DEL = 35130,
        ID_GLISTINO_IMPORTAZIONE = 35131,
        ID_GLISTINO_FAMIGLIA = 35132,
    };

    explicit CDlgGestioneListino(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgGestioneListino() override;

    void OnEventInsertColumns() override;
    void OnEventLoad() override;
    void OnEventNew() override;
    void OnEventUpdate() override;
    void OnEventView() override;
    void OnEventDelete() override;
    void OnEventPrint() override;
    BOOL OnCommand(UINT nID) override;

    // A new catalogue of the kind (1 category, 2 article, 3 family) through its editor.
    void NuovoCatalogo(long tipo);
    // The print menu's commands: 1 the list, 2 the preview, 3 the direct print.
    void Stampa(int comando);

    void OnGlistinoArticolo();
    void OnGestioneListinoGestisciArticoliAvanzato();
    void OnGlistinoCategoria();
    void OnGlistinoFamiglia();
    void OnGlistinoGruppo();
    void OnGlistinoArticoloDel();
    void OnGlistinoCategoriaDel();
    void OnGlistinoFamigliaDel();
    void OnGlistinoGruppoDel();
    void OnGlistinoTuttoDel();
    void OnGlistinoImportazione();
    void OnGestioneListinoStampaCatalogoAnteprima();
    void OnGestioneListinoStampaCatalogoStampa();
    void OnGestioneListinoStampaLista();

    // The catalogue of the key read into the row (inserted there first when asked).
    void GestisciElementoLista(int row, long id, bool insert);

    // The kind's text in "Tipo".
    static QString TestoTipo(long tipo);
    // The editor of a kind, null for any other.
    CDlgCatalogo* NuovoEditor(long tipo);

    // How the popup menus under the buttons are answered: by default the menu is shown and
    // the user chooses; a chooser given here gets the menu instead and returns the chosen
    // action (null: dismissed). An empty function puts the default back.
    using PopupChooser = std::function<QAction*(QMenu*)>;
    static void SetPopupChooser(PopupChooser chooser);

    QMenuBar* m_menuBar;
    CDorvoListCtrl& List() { return m_List; }

private:
    int TrackPopup(QMenu& menu, QWidget* button, bool rightAligned);
    void CancellazioneMassiva(const char* domanda, const char* statement, const char* successo,
                              const char* fallimento);
    template <class TDialog> void ApriLista();
    void AddRow(int row, long id, const QString& nome, long tipo, const QDateTime& data, bool insert);
};
