-- The exact sum of two numbers given as P_DECIMALE_DA_TESTO gives them (digits, scale, sign),
-- in the same form: the scales aligned, the digits added or the smaller taken from the larger.
DECLARE VARIABLE A VARCHAR(200);
DECLARE VARIABLE B VARCHAR(200);
DECLARE VARIABLE T VARCHAR(200);
DECLARE VARIABLE N INTEGER;
DECLARE VARIABLE I INTEGER;
DECLARE VARIABLE D INTEGER;
DECLARE VARIABLE RIPORTO INTEGER = 0;
BEGIN
  SCALA = MAXVALUE(A_SCALA, B_SCALA);
  A = A_CIFRE || RPAD('', SCALA - A_SCALA, '0');
  B = B_CIFRE || RPAD('', SCALA - B_SCALA, '0');
  N = MAXVALUE(CHAR_LENGTH(A), CHAR_LENGTH(B)) + 1;
  A = LPAD(A, N, '0');
  B = LPAD(B, N, '0');
  NEGATIVO = A_NEGATIVO;
  IF (A_NEGATIVO <> B_NEGATIVO) THEN
  BEGIN
    -- opposite signs: the larger magnitude less the smaller, with the larger's sign
    IF (A < B) THEN
    BEGIN
      T = A;
      A = B;
      B = T;
      NEGATIVO = B_NEGATIVO;
    END
  END
  CIFRE = '';
  I = N;
  WHILE (I >= 1) DO
  BEGIN
    IF (A_NEGATIVO = B_NEGATIVO) THEN
      D = ASCII_VAL(SUBSTRING(A FROM I FOR 1)) + ASCII_VAL(SUBSTRING(B FROM I FOR 1)) - 96 + RIPORTO;
    ELSE
      D = ASCII_VAL(SUBSTRING(A FROM I FOR 1)) - ASCII_VAL(SUBSTRING(B FROM I FOR 1)) - RIPORTO;
    RIPORTO = 0;
    IF (D >= 10) THEN
    BEGIN
      D = D - 10;
      RIPORTO = 1;
    END
    ELSE IF (D < 0) THEN
    BEGIN
      D = D + 10;
      RIPORTO = 1;
    END
    CIFRE = ASCII_CHAR(48 + D) || CIFRE;
    I = I - 1;
  END
  CIFRE = TRIM(LEADING '0' FROM CIFRE);
  IF (CIFRE = '') THEN
  BEGIN
    CIFRE = '0';
    NEGATIVO = 0;
  END
END
