#pragma once
// "Seleziona immagine": a tree of the folders and image files of the machine with a preview
// of the chosen image and its size. It starts at the chosen path, else at the configured
// photo folder ("Foto Dir"), else at the current folder. After OK the chosen path is the
// selected file; it is empty when a folder (or nothing) is selected.
#include "framework/dialogs/CDorvoDialog.h"
#include <QString>

class CDirTreeCtrl;
class CFotoPreview;
class QCheckBox;
class QLineEdit;
class QTreeWidgetItem;

class CDlgSelezionaImmagine : public CDorvoDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgSelezionaImmagine)
public:
    // The extensions of the pictures the program reads.
    static const QString DEFAULT_ESTENSIONI;

    CDlgSelezionaImmagine();
    explicit CDlgSelezionaImmagine(QWidget* parent, const QString& estensioni = DEFAULT_ESTENSIONI);
    ~CDlgSelezionaImmagine() override;

    // The accepted extensions, ";"-separated with their dots (".jpg;.png"), case ignored.
    void SetFileExtension(const QString& estensioni);
    const QString& GetPath() const { return m_strPath; }
    void SetPath(const QString& path) { m_strPath = path; }

    void OnEventInitButtons() override;
    bool OnEventLoad() override;
    bool OnEventOK() override { return true; }

    CDirTreeCtrl* GetTree() const { return m_tree; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnSelChangedTree(QTreeWidgetItem* item);
    void OnAnteprima();
    // Shows the chosen file in the preview and its size, when the preview is on.
    void UpdatePreview();

    QString m_strPath;
    int m_nAnteprima = 1;
    QString m_strEstensioni;
    bool m_bTreeReady = false;

    CDirTreeCtrl* m_tree;
    QLineEdit* m_editPath;
    QCheckBox* m_chkAnteprima;
    QLineEdit* m_editDimensioni;
    CFotoPreview* m_preview;
};
