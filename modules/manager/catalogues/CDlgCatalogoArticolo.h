#pragma once
// A catalogue of articles (TIPO 2): the articles by category and family ("Carica" or a
// filter change fills the list), a photo preview of the first selected row of the list last
// clicked with its zoom, and the import of article codes from a text file (one code a line).
// An article may stand more than once in the catalogue.
#include "manager/catalogues/CDlgCatalogo.h"
#include <memory>

class CBeanComboFamiglia;
class CExtComboBox;
class CFotoCatalogo;
class QCheckBox;
class QComboBox;
class QLabel;
class QSlider;

class CDlgCatalogoArticolo : public CDlgCatalogo {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgCatalogoArticolo)
public:
    static constexpr UINT IDD = 10185;
    explicit CDlgCatalogoArticolo(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgCatalogoArticolo() override;

    bool OnEventPreLoad() override;

    void OnCarica();
    void OnSelchangeCategoria();
    void OnSelchangeFamiglia();
    void OnSfoglia();
    void OnImporta();
    // The photo area was clicked: the zoom of the current photo, when it exists.
    void OnClickFoto();
    // The file the current photo stands for; empty when there is none to draw.
    QString PercorsoFoto() const;

    QComboBox* m_comboCategoria;
    CExtComboBox* m_comboFamiglia;
    QCheckBox* m_checkMostraFoto;
    QSlider* m_sliderZoom;
    QLabel* m_labelZoom;
    CFotoCatalogo* m_foto;
    QLineEdit* m_editFile;
    QPushButton* m_btnSfoglia;
    QPushButton* m_btnImporta;
    QPushButton* m_btnCarica;

protected:
    void InsertColumns() override;
    void CaricaDisponibili() override;
    QList<QStringList> LeggiVoci(long id) override;
    QStringList CelleDisponibile(int row) const override;
    bool AggiungiDuplicato(const QStringList& celle) override;
    void SelezioneCambiata(CDorvoListCtrl* list) override;

private:
    void AggiornaFoto();
    void AggiornaZoom();

    std::unique_ptr<CBeanComboFamiglia> m_pFamiglia;
    int m_nAssociaCategoria = 0;
    CDorvoListCtrl* m_listUltima = nullptr;
    QString m_strFotoCorrente;
    mutable QString m_strCartellaFoto;
    mutable bool m_bCartellaLetta = false;
};
