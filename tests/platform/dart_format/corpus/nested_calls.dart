void f() {
outer(inner(deepest(aaaaaaaaaaaaaa, bbbbbbbbbbbbbbbbb), ccccccccccccccccccccc), ddddddddddddddd);
}
