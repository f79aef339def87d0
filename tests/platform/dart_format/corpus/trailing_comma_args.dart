void f() {
call(a, b,);
other(named: 1, another: 2,);
}
