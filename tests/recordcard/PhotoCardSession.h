#pragma once

#include "CardHost.h"
#include "SmallCompany.h"
#include "common/TestDataModule.h"

#include "shell/Session.h"
#include "ui/FileDialogService.h"

namespace mandrol::test
{

// A user with full rights, the small company with a picture size limit, and a host for
// record cards: what the picture tests open a card in. Members go in reverse order, so
// the host closes its cards before the company and the database go.
struct PhotoCardSession {
    explicit PhotoCardSession(int pictureSizeLimit)
    {
        company.setPictureSizeLimit(pictureSizeLimit);
    }
    ~PhotoCardSession() { FileDialogService::setResponder({}); }

    struct FullRights {
        FullRights() { Session::start("TEST", UserRights::FuldAdgang); }
    } rights;
    TestDataModule module;
    SmallCompany company{module.transaction()};
    CardHost host;
};

} // namespace mandrol::test
