-- The quotient of a number (digits A_CIFRE, scale A_SCALA, sign A_NEGATIVO, as
-- P_DECIMALE_DA_TESTO gives it) by the factor M / 10^S (not 0), rounded half away from zero to
-- DECIMALI decimals (0 to 28), as invariant text. Long division, digit by digit, carried one
-- decimal past DECIMALI: the first digit dropped then tells the half exactly.
DECLARE VARIABLE D BIGINT;
DECLARE VARIABLE R BIGINT = 0;
DECLARE VARIABLE NUMERO VARCHAR(255);
DECLARE VARIABLE QUOZIENTE VARCHAR(255) = '';
DECLARE VARIABLE SC INTEGER;
DECLARE VARIABLE I INTEGER = 1;
BEGIN
  IF (DECIMALI < 0) THEN
    DECIMALI = 0;
  IF (DECIMALI > 28) THEN
    DECIMALI = 28;
  D = ABS(M);
  -- A x 10^S / |M|: the digits of A with scale A_SCALA - S, at least DECIMALI + 1 of them decimals
  NUMERO = A_CIFRE;
  SC = A_SCALA - S;
  IF (SC < DECIMALI + 1) THEN
  BEGIN
    NUMERO = NUMERO || RPAD('', DECIMALI + 1 - SC, '0');
    SC = DECIMALI + 1;
  END
  WHILE (I <= CHAR_LENGTH(NUMERO)) DO
  BEGIN
    R = R * 10 + ASCII_VAL(SUBSTRING(NUMERO FROM I FOR 1)) - 48;
    QUOZIENTE = QUOZIENTE || ASCII_CHAR(48 + CAST(R / D AS INTEGER));
    R = MOD(R, D);
    I = I + 1;
  END
  QUOZIENTE = TRIM(LEADING '0' FROM QUOZIENTE);
  IF (QUOZIENTE = '') THEN
    QUOZIENTE = '0';
  EXECUTE PROCEDURE P_DECIMALE_IN_TESTO :QUOZIENTE, :SC, IIF((A_NEGATIVO = 1) <> (M < 0), 1, 0), :DECIMALI
    RETURNING_VALUES :TESTO;
END
