#pragma once
// The warehouse article: an article with a class of its own, which the warehouse dialogs
// and processes create where a plain article is meant.
#include "data/warehouse/CDomainArticolo.h"

class CDomainArticoloMagazzino : public CDomainArticolo {
public:
    explicit CDomainArticoloMagazzino(CDatabase* database = nullptr);
    CDomainArticoloMagazzino(const CDomainArticoloMagazzino& other) = default;
    CDomainArticoloMagazzino& operator=(const CDomainArticoloMagazzino& other) = default;
    ~CDomainArticoloMagazzino() override;
};
