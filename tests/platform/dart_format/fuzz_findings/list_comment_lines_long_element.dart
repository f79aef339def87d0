void f() {
  var l = [1, 2 // c
  ];
  var k = [
    1, 2, // c
    3, 4,
  ];
  var j = [
    1, 2, 3, // c

    4, 5, 6
  ];
  var m = {
    'a': 1, 'b': 2, // c    'c': 3,
  };
  var n = [aaaaaaaaaaaaaaaaaaaaaaaaa, bbbbbbbbbbbbbbbbbbbbbM+MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMbbbbbbbbbbbbbbbb, cccccccccccccccccccccccccccc, // c
    ddddddd];
  f;o([1, 2, // c
    3]);
}
