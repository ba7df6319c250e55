-- An amount in invariant text rounded half away from zero to DECIMALI decimals, as the
-- program rounds what it reads: its digits, scale (DECIMALI) and sign. An empty text or one
-- that is no number is 0.
DECLARE VARIABLE T VARCHAR(255);
BEGIN
  EXECUTE PROCEDURE P_DECIMALE_DA_TESTO :TESTO RETURNING_VALUES :CIFRE, :SCALA, :NEGATIVO;
  EXECUTE PROCEDURE P_DECIMALE_IN_TESTO :CIFRE, :SCALA, :NEGATIVO, :DECIMALI RETURNING_VALUES :T;
  EXECUTE PROCEDURE P_DECIMALE_DA_TESTO :T RETURNING_VALUES :CIFRE, :SCALA, :NEGATIVO;
END
