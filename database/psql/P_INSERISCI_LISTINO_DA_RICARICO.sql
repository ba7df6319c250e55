-- Prices every article in the list by a markup on its net cost, replacing the list's
-- earlier prices.
DECLARE VARIABLE M BIGINT;
DECLARE VARIABLE S INTEGER;
BEGIN
  EXECUTE PROCEDURE P_DECIMALE_FATTORE :RICARICO, 1 RETURNING_VALUES :M, :S;
  EXECUTE PROCEDURE P_LISTINO_RIGENERA :ID_LISTINO, 1, :M, :S, 1, 0, 1, 0, 1, 0;
END
