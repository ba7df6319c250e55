#pragma once
// The company of a chart of accounts; -1 when there is no such chart. Database errors pass.
class CDatabase;

long SocietaDelPiano(CDatabase* database, long idPianoDeiConti);
