#pragma once
// For tests: the partner editor while it lives. An insert runs the test's function (which
// makes the partner) and answers its id; every relation asked is kept.
#include "framework/application/CPartnerEditorHost.h"
#include <QList>
#include <functional>
#include <utility>

class CFakePartnerEditorHost : public CPartnerEditorHost {
public:
    explicit CFakePartnerEditorHost(std::function<long()> insert) : m_insert(std::move(insert)) { Install(this); }
    ~CFakePartnerEditorHost() override { Install(nullptr); }

    long InsertAzienda(QWidget*, int relation) override {
        m_relations << relation;
        return m_insert();
    }
    bool ModificaAzienda(QWidget*, long id) override {
        m_modified << id;
        return false;
    }
    const QList<int>& Relations() const { return m_relations; }

private:
    std::function<long()> m_insert;
    QList<int> m_relations;
    QList<long> m_modified;
};
