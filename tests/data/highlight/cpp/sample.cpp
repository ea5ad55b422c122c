#include <stdio.h> // note
#define MAX(a,b) \
  ((a)>(b)?(a):(b))
int x;
#define EMPTY \

if (If == IF) __int64 _asm int8;
#if 0 /* old
code */ x
#if A /* c */
a = 'x' + '\'' + '\\';
s = "say \"hi\" \\" + "tail;
const char* t = "first \

second" + 1;
p->q; a::b; x <<= 2; f(...); y >>= 1; a..b;
0x1Fu; 10UL 3.14 1e-5 2.f 1..2
@ $ \ ` é café
/* a
  middle
b */ c
i++ + j-- - k -= 1 && m &= n || o |= p != q == r % s %= t * u *= v ^ w ^= z / y /= ~x;
e <= f < g << h >= i > j >> k = l ! m : n ? o;
	label: goto label; /*/ still comment */
#define CMT /*/ closes at once */ tail
#error //x
#define LONG \
/* inside */ after
x "unterminated
'open char
#pragma once\x
void f() { return sizeof(wchar_t) + this->n; } // end
