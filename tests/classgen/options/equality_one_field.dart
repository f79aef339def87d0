class KorvaneClass {
  int? id;

  KorvaneClass({
    this.id,
  });

  factory KorvaneClass.fromJson(Map<String, dynamic> json) {
    return KorvaneClass(
      id: json['id'],
    );
  }

  Map<String, dynamic> toJson() {
    return {
      'id': id,
    };
  }

  @override
  bool operator ==(Object other) {
    if (identical(this, other)) return true;
    return other is KorvaneClass && other.id == id;
  }

  @override
  int get hashCode => id.hashCode;

  @override
  String toString() => 'KorvaneClass(id: $id)';
}
