#pragma once
// What the category, family and group lists share: the rows of the level by description with
// a filter box of the parent level (department, category, family), the photo panel that
// previews the selected row's first photo, and the level's form for new, modify, show (and,
// for categories, copy). The chosen code and description are read after OK.
#include "framework/lists/CDorvoListDialog.h"
#include "warehouse/classification/ClassificationUi.h"
#include <memory>

class CClassificationPhotoFrame;
class CDlgClassificazione;
class CExtComboBox;
class QCheckBox;
class QLabel;
class QSlider;

class CDlgListaClassificazione : public CDorvoListDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgListaClassificazione)
public:
    CDlgListaClassificazione(ClassificationUi::ELevel level, UINT idd, QWidget* parent, CDatabase* database);
    ~CDlgListaClassificazione() override;

    void SetGestisciFoto(int foto) { m_nGestisciFoto = foto; }
    const QString& GetId() const { return m_strId; }
    const QString& GetDescrizione() const { return m_strDescrizione; }
    CDorvoListCtrl& List() { return m_List; }

    // "id": the chosen code (text).
    void* GetVirtualProperty(const QString& name) override;

    void OnEventInsertColumns() override;
    void OnEventPreLoad() override;
    void OnEventLoad() override;
    void OnEventNew() override;
    void OnEventUpdate() override;
    void OnEventView() override;
    void OnEventDelete() override;
    void OnEventSelect() override;
    void OnEventOK() override;

    // Reads the row of the code into the list row (inserted there first when asked); a
    // database error leaves the list as it was.
    void GestisciElementoLista(int row, const QString& id, bool insert);

    // The panel's widgets (tests drive them).
    CExtComboBox* m_comboParent;
    QLabel* m_labelParent;
    CClassificationPhotoFrame* m_frameFoto;
    QCheckBox* m_checkMostraFoto;
    QSlider* m_sliderZoom;
    QLabel* m_labelZoom;

protected:
    // The level's form, made for one command.
    virtual std::unique_ptr<CDlgClassificazione> NewForm() = 0;
    // The filter box: loaded with the parent rows; the chosen entry's code (empty for all).
    virtual void CaricaParent();
    virtual QString ParentCode() const;
    // Categories write "Pubblica"; the other levels their parent column.
    virtual void WriteRow(int row, const QStringList& cells, bool insert);
    virtual QString RowSelect() const;
    void RunForm(EDorvoWindowOperation operation);
    void OnFilterChanged();
    void OnSelectionChanged();
    void AggiornaZoom();
    void ApriZoom();

    ClassificationUi::ELevel m_level;
    QString m_strPresetParent;
    QString m_strId;
    QString m_strDescrizione;
    QString m_strCartellaFoto;
    QString m_strFileFoto;
    int m_nGestisciFoto = 0;
    int m_nMostraFoto = 0;
    bool m_bAssocia = false;
    int m_nParentColumn = 3;
};
