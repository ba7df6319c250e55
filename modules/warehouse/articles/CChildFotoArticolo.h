#pragma once
// The card's "Foto articolo" page: shows the article's photo, lets the user pick another image
// or remove it, and at the store copies the chosen image into the photo folder ("Foto Dir")
// as art_<code>.<ext>, recording that name in the article's FILEFOTO. A stored FILEFOTO is a
// file name inside the photo folder: anything else shows no photo.
#include "framework/dialogs/CDorvoChildDialog.h"
#include <QString>

class CDomainArticolo;
class CDorvoChildFotoPreview;
class QLineEdit;
class QPushButton;

class CChildFotoArticolo : public CDorvoChildDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CChildFotoArticolo)
public:
    CChildFotoArticolo(QWidget* parent, CDatabase* database);
    ~CChildFotoArticolo() override;

    void SetArticolo(CDomainArticolo* articolo) { m_pArticolo = articolo; }
    int GetMostraAnteprima() const;
    void SetMostraAnteprima(int show);

    bool OnEventPreLoad() override;
    bool OnEventLoad() override { return true; }
    // Copies a newly chosen image; false (the user told, FILEFOTO as loaded) when it fails.
    bool OnEventNew() override;
    bool OnEventUpdate() override { return OnEventNew(); }

    void OnArtSelezFilefoto();
    void OnArtDeselezFilefoto();
    // The image file the user chose ("..." after OK).
    void ScegliFoto(const QString& path);

    const QString& GetPercorso() const { return m_strPercorso; }
    const QString& GetCartellaFoto() const { return m_strCartellaFoto; }

    QLineEdit* m_editPercorso;
    QPushButton* m_btnSeleziona;
    QPushButton* m_btnDeseleziona;
    CDorvoChildFotoPreview* m_pPreview;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // folder + name for a bare file name; empty for a path or a name that leaves the folder.
    QString PercorsoInCartella(const QString& name) const;

    CDomainArticolo* m_pArticolo = nullptr;
    QString m_strPercorso;         // the photo shown
    QString m_strFileFotoCaricato; // FILEFOTO as loaded
    QString m_strCartellaFoto;     // with its trailing separator
};
