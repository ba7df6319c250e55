#pragma once
// The fields of an own company and what the company form (CDlgSocieta) and the company pane
// (CChildSocieta) do with them: loading, checks, saving and the three image rows (logo, header,
// footer). Each image is stored under the report folder as "img/NNN_<kind>.jpg", NNN the code
// the company is stored under.
#include "framework/dialogs/CDorvoWindow.h"
#include "platform/COleDateTime.h"
#include "platform/widgets/CDialog.h"
#include <QString>
#include <QStringList>

class CDataExchange;
class CDBException;
class CDorvoListCtrl;
class CSocietaSet;
class QBoxLayout;
class QDateTimeEdit;
class QFrame;
class QLineEdit;
class QPushButton;

class CSocietaEditor {
public:
    // One image row: its path (as stored, relative to the report folder, or a file chosen
    // while the form is open) and its mark (0 stored or empty, 1 chosen).
    struct SImmagine {
        QString path;
        int mark = 0;
        QString stored;
    };
    static constexpr int ROWS = 3;
    // "logo", "testata", "piepagina".
    static QString Kind(int row);

    explicit CSocietaEditor(CDorvoWindow<CDialog>* owner);
    ~CSocietaEditor();

    // The controls, laid out in `layout`.
    void Build(QBoxLayout* layout);
    // The image list's columns and rows.
    void PreLoad();
    // The report folder, then the proposed code (insert) or the stored company `id`. False
    // after a database error (shown) or for a company that is gone.
    bool Load(long id);
    void Exchange(CDataExchange* pDX);
    // The checks in order; a failure shows why and puts the focus on the field.
    bool CheckFields();
    // Stores a new company (the key in `id`) or the company `id`; false (shown) leaves the
    // database and the image folder as they were.
    bool SaveNew(long& id);
    bool SaveUpdate(long id);

    // The image rows' operations: the row's path and mark become the current file; the
    // current file's full path; the current file written back into the selected row.
    void GetFileInfo(int row);
    QString GetLogoFilePath() const;
    void ModificaElementoSelezionato();
    // "..." and "X" of the selected row.
    void OnSelezionaFile();
    void OnRimuoviFile();
    // A click on the picture: the zoom window on the current file.
    void OnZoom();

    const SImmagine& Immagine(int row) const { return m_immagini[row]; }
    const QString& GetReportFolder() const { return m_strReportFolder; }

    QLineEdit* m_editCodice = nullptr;
    QLineEdit* m_editNome = nullptr;
    QLineEdit* m_editRagioneSociale = nullptr;
    QLineEdit* m_editPartitaIva = nullptr;
    QLineEdit* m_editCodiceFiscale = nullptr;
    QLineEdit* m_editInfo1 = nullptr;
    QLineEdit* m_editInfo2 = nullptr;
    QDateTimeEdit* m_dateInserimento = nullptr;
    CDorvoListCtrl* m_listImmagini = nullptr;
    QLineEdit* m_editFile = nullptr;
    QPushButton* m_btnSeleziona = nullptr;
    QPushButton* m_btnRimuovi = nullptr;
    QFrame* m_frameImmagine = nullptr;

private:
    class CImmagineFrame;

    bool IsInsert() const;
    void OnSelezioneRiga();
    void RepaintImage();
    void Scrivi(CSocietaSet& rs) const;
    // Writes the row's chosen file as a JPEG beside its place for company `code`; the relative
    // name it takes after the commit goes to `value`. A file that cannot be written is reported
    // and leaves `value` alone; a row emptied with "X" gives NULL (an empty `value`, `null`).
    void SalvaImmagine(int row, long code, QString& value, bool& null);
    // Moves the written files into place (after the commit), or removes them.
    void Promuovi();
    void Scarta();
    // A save the database refused: rolled back, the written files removed, the error shown.
    bool Fallito(const CDBException& e);

    CDorvoWindow<CDialog>* m_pOwner;
    SImmagine m_immagini[ROWS];
    int m_nCorrente = -1;
    QString m_strCorrente;
    int m_nMarkCorrente = 0;
    QString m_strReportFolder;
    long m_lCodiceProposto = 0;
    long m_lCodice = 0;
    QString m_strNome, m_strRagioneSociale, m_strPartitaIva, m_strCodiceFiscale, m_strInfo1, m_strInfo2;
    COleDateTime m_dataInserimento;
    // Files written by a save: temporary name and final name.
    QStringList m_scritti, m_destinazioni;
    CImmagineFrame* m_pFrame = nullptr;
};
