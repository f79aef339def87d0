void main() {
  return x // c
  ;
}
void f() {
  foo(a) // c
  ;
  x = 1 // c
  ;
  var y // c
  ;
  var z = [1, 2] // c
  ;
  a.b // c
  ;
  foo(a, b // c
  );
  foo(a, // c
  );
  var l = [1, 2 // c
  ];
  var k = [1, 2, // c
  ];
  bar(a /* c */ , b /* d */);
  bar(a, /* c */ b);
  bar(a, // c
  // d
  b);
}
