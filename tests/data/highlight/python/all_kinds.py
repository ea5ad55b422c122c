#!/usr/bin/env python3
# A comment line with é
import os, sys
from x import y as z

def Func(a, b=1.5e10):
    """Doc string on one line"""
    s = 'it''s'  # comment after code
    t = "has # inside"
    u = 'unterminated with ' "
    if x <> y and a <= b or c >= d: pass
    n = 1e-5 + 1..2 + 0x1F + $FF + $ + 12.5 + 3.j
    DEF Def def define def2 Len Range None yield print lambda_ _x
    lst[1:2] = {a: b}; x @ y; x ^ y; (a.b).c; x.) ; a & b; -a * +b / c, d = e
    ! % ? \ ` | ~ é € 😀
	tab	indented
    while True: continue
    elif else exec global raise try except finally return break del in for lambda
class C(object): return
x = """first line
second line"""
y = ''''''
e = ""
