SELECT select Select int, varchar, count(*) FROM my_table WHERE selectx = 1;
-- note
/* note */ x
/* a
b */ x
'abc
def' x
'abc

def' x
'It''s' ''
"a ""quoted"" name" "esc\"aped" "open
@total @@rowcount : a:b @
#tmp1 a#b a$b $x
1-2 3.14 1..2 1e5 1--2
a <> b <= c << d <<= e >= f >> g == h => i != j %= k *= l ^= m ! n % o * p ^ q
a && b &= c & d || e |= f | g ++ h += i / j /= ~k . l (m,n);[o]{p}?
\ ` é café	end
x/*/ still */y
declare @n int select @n = 5 go
/* open

  still */
