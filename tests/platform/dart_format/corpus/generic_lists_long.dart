class Aaaaaaaaaaaaaaaaaaaaaaaaaa<Tttttttttttttttttttt, Uuuuuuuuuuuuuuuuuuuuuu, Vvvvvvvvvvvvvvvvvvvvvvvv> {}
Map<Strrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrring, List<Iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiint>> xxxxxxxxxxxxxxxxxxxxxx = {};
void f<Aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa, Bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb extends Ccccccccccccccccccccccc>() {}
var x = Foooooooooooooooooooooooooooooo<Baaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaar, Baaaaaaaaaaaaaaaaaaaaaaaaz>();
class B<T extends Comparable<T>> {}
var y = <String, List<Map<String, dynamic>>>{};
class A<T, // first
    U> {}
