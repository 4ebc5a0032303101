SELECT * FROM T with(/* a /* b */ c */nolock) WHERE N = 1
SELECT TOP /* /**/ */ (1) A FROM T (nolock /* x /* y */ */)
SELECT A + /* /**/ */ 'x' + B, GETDATE(/* /**/ */) FROM T
DELETE FROM T /* /* */ WHERE N = 1 /* */
SELECT 1 /*/*/ ; DELETE FROM T; -- */
