#pragma once
// The stock figures of one size and colour of a fashion article.
#include "warehouse/articles/CProcessGetDisponibilitaArticolo.h"

class CProcessGetDisponibilitaArticoloModa : public CProcessGetDisponibilitaArticolo {
public:
    CProcessGetDisponibilitaArticoloModa(QWidget* owner, CDatabase* database);

    void SetIdScalaTaglia(const QString& id) { m_strIdScalaTaglia = id; }
    void SetIdTaglia(const QString& id) { m_strIdTaglia = id; }
    void SetIdColore(const QString& id) { m_strIdColore = id; }

    bool Run() override;

private:
    QString m_strIdScalaTaglia;
    QString m_strIdTaglia;
    QString m_strIdColore;
};
